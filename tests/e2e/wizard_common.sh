# The room wizard's shared steps of the end-to-end runs (sourced after e2e_common.sh): the
# program started with Escape on the start dialog, and the arch flyout's "Room wizard" opened.

# A click in the wizard (it has the focus), $1 and $2 from the middle of its client area.
pick() { dclick "" "$1" "$2"; }
# The wizard's page: its blue picture panel on the left (36, 92, 151) 370 left of its middle
# and 101 below it, below its picture.
wizard_shown() {
    local id x y w h
    id=$(xdotool getwindowfocus 2>/dev/null) || return 1
    read -r x y w h <<< "$(geometry "$id")"
    shot wizard-probe
    colour_near "$(screen_pixel "$shots/wizard-probe.png" $((x + w / 2 - 370)) $((y + h / 2 + 101)))" "36,92,151" 8
}

start_and_open_wizard() {
    step "start; Escape on the start dialog"
    start
    keys Escape
    wait_title "$untitled_title"
    open_wizard
}

open_wizard() {
    step "the arch flyout's Room wizard"
    flyout_pick 76 51 150 175
    wait_for wizard_shown || fail "the room wizard did not open"
}

# Whether the wizard shows a page, or its window $1 has gone (the wizard ended).
page_shown_or_gone() { wizard_shown || hidden "$1"; }

# Next on every page as offered until the wizard ends (at least its 14 pages up to its element
# steps, at most 20); each page's picture is kept as <$1>-NN.png. $2, when given, is called
# after each Next with the page's number (a check of what the Next brought). Leaves the count
# in $pages.
next_to_finish() {
    local wizard
    wait_for wizard_shown || fail "the wizard shows no page"
    wizard=$(xdotool getwindowfocus)
    pages=0
    while :; do
        pages=$((pages + 1))
        [ "$pages" -le 20 ] || fail "the wizard did not end after 20 pages"
        cp "$shots/wizard-probe.png" "$shots/$1-$(printf %02d $pages).png"
        pick 300 213
        # The click taken and drawn (the next page, or the wizard gone): the walk ends only
        # when the wizard's window has gone.
        if ! wait_for page_shown_or_gone "$wizard"; then
            [ -z "${2:-}" ] || "$2" "$pages"
            fail "page $pages: the wizard neither showed a page nor ended within $wait_bound s of the Next"
        fi
        [ -z "${2:-}" ] || "$2" "$pages"
        if hidden "$wizard"; then break; fi
    done
    [ "$pages" -ge 14 ] || fail "the wizard ended after $pages pages, before its element steps"
}
