# The texts a walk's windows show, written by the program (VLCR_SHOWN_TEXTS, on SIGUSR1) and
# checked at the walk's end: none may be marked cut (a tab and "[cut]" after it: wider or taller
# than its box, or shortened anywhere but at its end), and in Spanish none may hold one of the
# English words below. Texts that end in "…" where their room is fixed (a tab and "[ellipsis]"
# after them) are listed, not failed.
# Sourced after e2e_common.sh and before the program starts; $1 is the walk's language (ENU or ESP).
texts_language=$1
texts="$work/texts.txt"
export VLCR_SHOWN_TEXTS="$texts"
: > "$texts"

# Whether the program has written a block of texts after the $1 blocks there were.
texts_written() { [ "$(grep -c '^--$' "$texts" || true)" -gt "$1" ]; }
# The texts of the windows shown now, appended to $texts (as one block ending with "--"), and
# kept as the block of step $1 in $work/step-$1.txt.
dump() {
    local before
    before=$(grep -c '^--$' "$texts" || true)
    kill -USR1 "$pid"
    wait_for texts_written "$before" || fail "the program wrote no texts for $1"
    awk -v n="$before" '/^--$/ { block++; next } block == n' "$texts" > "$work/step-$1.txt"
    printf '%s\n' "$1" >> "$work/steps.txt"
}

# Each text given must be among the texts of step $1.
expect_texts() {
    local name=$1 text
    shift
    for text in "$@"; do
        grep -qxF -- "$text" "$work/step-$name.txt" ||
            { cat "$work/step-$name.txt"; fail "$name: \"$text\" is not shown"; }
    done
}

# Every collected text: none cut, and in Spanish no English word (the sample kitchen's two
# accessories keep the English texts they were placed with, and its file keeps its name). The distinct texts, each with the
# first step that showed it, go to $shots/texts.txt.
check_texts() {
    /usr/bin/python3 - "$work" "$texts_language" "$shots/texts.txt" <<'PY' || fail "texts shown cut or in English (above)"
import re, sys
work, language, out = sys.argv[1:4]
# English words a Spanish window must not show: the program's own texts, the catalogs' names
# and the desktop's dialogs. Words Spanish shares (Base, Color, Total, No, General, Normal) are
# left out.
english = """Untitled Save changes Cancel Yes OK Help Open Save Name Size Modified Type Recent Home
Other Locations Files Print Preview Previous Close Page Next Back Finish Width Height Depth
Position Left Right left right Hinge hinge Doors Door door Windows Window window Wall wall
Unit unit units Cabinet cabinet Drawer drawer drawers Dishwasher dishwasher front Hob hob Oven
oven Sink sink Corner corner Fridge fridge Hood hood Chimney Canopy Integrated integrated Tall tall
Shelf shelf shelves Handle handle Worktop worktop Plinth plinth Moulding moulding Cornice
Colour colour Wood wood White white Black Grey Oak oak Glass glass steel Stainless stainless
Microwave microwave Appliances appliances Accessories accessories Fruit Fern Plant Bowl Estimate
Description Reference Quantity Price with and the of for Column column Hinged Single Double
Print Printer setup Photo photo Room room Floor floor Ceiling ceiling Kitchen kitchen List list
Items items Element element Elements Step Choose Select Error Warning Could not""".split()
allowed = ["Glass fruit bowl", "Fern in a terracotta pot", "Sample kitchen"]
seen, cut, shortened, found = {}, [], [], []
steps = [s.strip() for s in open(f"{work}/steps.txt", encoding="utf-8")]
for step in steps:
    for line in open(f"{work}/step-{step}.txt", encoding="utf-8", errors="replace"):
        line = line.rstrip("\n")
        text, mark = line, ""
        for m in ("\t[cut]", "\t[ellipsis]"):
            if line.endswith(m):
                text, mark = line[:-len(m)], m
        if text not in seen:
            seen[text] = step
        if mark == "\t[cut]":
            cut.append((step, text))
        elif mark:
            shortened.append((step, text))
        if language == "ESP":
            rest = text
            for a in allowed:
                rest = rest.replace(a, "")
            words = [w for w in english if re.search(r"(?<![\w-])" + re.escape(w) + r"(?![\w-])", rest)]
            if words:
                found.append((step, text, words))
with open(out, "w", encoding="utf-8") as f:
    for text, step in seen.items():
        f.write(f"{step}\t{text}\n")
# Each text once, with the first step that showed it so.
def first(pairs):
    steps = {}
    for step, text in pairs:
        steps.setdefault(text, step)
    return [(step, text) for text, step in steps.items()]
cut, shortened = first(cut), first(shortened)
print(f"texts ({language}): {len(seen)} distinct in {len(steps)} steps, {len(cut)} shown cut, "
      f"{len(shortened)} ending in an ellipsis, {len(found)} with an English word")
for step, text in shortened:
    print(f"  ellipsis at {step}: {text}")
for step, text in cut:
    print(f"  cut at {step}: {text}")
for step, text, words in found:
    print(f"  English at {step}: {text} ({', '.join(words)})")
sys.exit(1 if cut or found else 0)
PY
}
