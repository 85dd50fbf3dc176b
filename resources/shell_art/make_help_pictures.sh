#!/usr/bin/env bash
# Makes the help pages' board pictures resources/documents/pictures/<genre>-question.png and
# <genre>-solved.png: a small problem of each genre made by lumisk-tool generate, its
# solution found by lumisk-tool solve, both drawn by the genre's own game screen
# (lumisk-tool render) and cropped to the board. The same seeds always give the same
# pictures.
#
#   resources/shell_art/make_help_pictures.sh
#
# LUMISK_BIN names the folder of lumisk-tool (with lumisk-render beside it) and
# lumisk-shell-art (default build/bin).
set -euo pipefail
cd "$(dirname "$0")/../.."

bin=${LUMISK_BIN:-build/bin}
tool="$bin/lumisk-tool"
art="$bin/lumisk-shell-art"
out=resources/documents/pictures
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The board of a 240 x 360 point portrait screen, drawn at twice the scale.
side=240
scale=2

# picture GENRE PUZZLEID SIZE SEED
picture() {
    local genre=$1 id=$2 size=$3 seed=$4
    local line solution history
    line=$("$tool" generate --puzzleid "$id" --width "$size" --height "$size" --level 1 \
        --seed "$seed" --count 1 | head -n 1)
    solution=$("$tool" solve <<<"$line")
    history=$(sed -n 's/.*"history":"\([^"]*\)".*/\1/p' <<<"$solution")
    if [ -z "$history" ]; then
        echo "$genre: no solution ($solution)" >&2
        return 1
    fi
    local options="\"size\":[$side,$((side * 3 / 2))],\"scale\":$scale"
    "$tool" render --out "$work/$genre-question.png" <<<"${line%\}},$options}" > /dev/null
    "$tool" render --out "$work/$genre-solved.png" \
        <<<"${line%\}},\"history\":\"$history\",$options}" > /dev/null
    for kind in question solved; do
        "$art" crop "$work/$genre-$kind.png" "$out/$genre-$kind.png" 0 0 \
            $((side * scale)) $((side * scale))
    done
    echo "$out/$genre-question.png, $out/$genre-solved.png"
}

picture tressil 11 5 2024
picture morvane 12 5 2024
picture stovid 13 6 2024
picture lumisk 14 5 2024
picture ennolt 15 5 2024
picture quibra 17 5 2024
