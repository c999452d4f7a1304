#!/usr/bin/env bash
# The sample kitchen's tools in Spanish ("Country" "ESP"), driven by xdotool (Move and Rotate,
# whose dialogs show no text, are walked by unit_edit_e2e.sh): the arch flyout's Pillar (its
# measures dialog, the pillar placed against a wall), the paint flyout's Style (a door model),
# wall material (brick), floor material (grey tiles) and 2D colours (the base units red through
# the colour chooser), the layers dialog (the 2D grid hidden) and the lights dialog in 3D (the
# ceiling light off); the plan and the 3D view pictured, the project saved, the program ended
# and started again with it: the plan must show the same pixels as before saving, and the 3D
# view no other area (the floor, the walls, the worktops, the light; the thin edges of runs and
# handles aside). Every dialog's texts are collected (VLCR_SHOWN_TEXTS): none cut, none in
# English (texts_common.sh), and the buttons each dialog shows are Spanish.
# Usage: spanish_tools_e2e.sh <build folder>. Pictures go to <build folder>/e2e-spanish-tools-ESP[-wm]/.
set -euo pipefail

export VLCR_E2E_COUNTRY=ESP
source "$(dirname "$0")/e2e_common.sh" "$1" e2e-spanish-tools
source "$(dirname "$0")/texts_common.sh" ESP

# The paint flyout's item $1 (0 style, 2 wall material, 3 floor material, 4 2D colours).
paint_item() { flyout_pick 533 51 593 $((112 + 63 * $1)) 0; }

saved="$work/data/Docs/Sample kitchen.vlp"
step "start with the sample kitchen"
start_project "$saved" 01-kitchen

step "Pillar: its measures dialog, then placed against the wall on z = 0"
flyout_pick 76 51 130 238         # the arch flyout's "Pilar"
wait_window '^Insertar pilar$' "the pillar's measures dialog did not open"
shot 04-pillar-dialog
dump pillar-dialog
expect_texts pillar-dialog "Insertar pilar" "Alto" "Ancho" "Fondo" "Aceptar" "Cancelar"
keys Return
# Against the wall on z = 0, below its windows.
read -r px py <<< "$(plan_at 400 5)"
point $((px - 20)) $((py - 20)); settled "the program did not settle on the pointer's way"
point "$px" "$py"; settled "the program did not settle with the pointer at the pillar's place"
click "$px" "$py"
shot 05-pillar-placed

step "Paint: Style (the second door model), wall material (brick), floor material (grey tiles)"
paint_item 0
wait_window '^Modelos y materiales$' "Estilo did not open the models dialog"
dump style-dialog
dclick '^Modelos y materiales$' -379 -49   # the second door model
shot 06-style
dclick '^Modelos y materiales$' 160 283    # OK
# The paint flyout's material item $1 (2 walls, 3 floors): the material at ($2, $3) from the
# dialog's middle chosen (picture $4), then OK.
paint_material() {
    paint_item "$1"
    wait_flyout_dialog "the paint flyout's item $1 opened nothing"
    dump "material-$1"
    dclick ^ "$2" "$3"
    shot "$4"
    dclick = 105 203              # OK
}
paint_material 2 -120 -130 07-wall-material    # "Ladrillo"
paint_material 3 -176 -124 08-floor-material   # "Baldosa gris"

step "2D colours: the base units red through the colour chooser"
paint_item 4
wait_window '^Colores 2D$' "Colores 2D did not open its dialog"
dump colours-dialog
expect_texts colours-dialog "Colores 2D" "Sin colores" "Aceptar"
dclick '^Colores 2D$' 120 -188    # the base units' swatch
wait_window '^Color$' "the base units' swatch opened no colour chooser"
shot 09-colour-chooser
dump colour-chooser
expect_texts colour-chooser "Rojo:" "Verde:" "Azul:"
keys ctrl+a; xdotool type --delay 80 "200"; keys Tab ctrl+a; xdotool type --delay 80 "40"
keys Tab ctrl+a; xdotool type --delay 80 "40"
keys Return
wait_for hidden_by_name '^Color$' || fail "the colour chooser stayed open"
keys Escape
wait_no_dialog "the 2D colours dialog stayed open"

step "Layers: the 2D grid hidden"
click 595 51                      # the top bar's layers
wait_window '^Capas$' "the layers button opened no dialog"
dump layers
dclick '^Capas$' -129 98          # the bulb of "Cuadrícula 2D"
dclick '^Capas$' 0 246            # "Aceptar"
wait_no_dialog "the layers dialog stayed open"

step "3D: the lights dialog, the ceiling light off"
click 485 51                      # 2D / 3D
click 641 51                      # the top bar's lights
wait_window '^Luces$' "the lights button opened no dialog"
dump lights
dclick '^Luces$' -194 -116        # the ceiling light's bulb
shot 10-lights
dclick '^Luces$' -3 186           # "Aceptar"
wait_no_dialog "the lights dialog stayed open"
point 700 900; settled "the program did not settle with the pointer off the view"
shot 11-3d-before
click 485 51                      # back to the plan
point 700 900; settled "the program did not settle with the pointer off the view"
shot 12-plan-before

step "Save, exit, start again with the file"
menu_save_and_exit "$saved"      # Archivo > Guardar, Archivo > Salir
start_project "$saved" 13-reopened
point 700 900; settled "the program did not settle with the pointer off the view"
shot 14-plan-after
same_view 12-plan-before 14-plan-after || fail "the plan reopened differs from the plan saved"
click 485 51                      # 2D / 3D
point 700 900; settled "the program did not settle with the pointer off the view"
shot 15-3d-after
same_view 11-3d-before 15-3d-after areas || fail "the 3D view reopened differs from the one saved"

step "no text was shown cut, none in English"
check_texts
echo "e2e: all steps passed"
