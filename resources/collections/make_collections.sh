#!/usr/bin/env bash
# Makes the shipped collection files resources/<key>.plist with lumisk-tool. Each block
# below lists the exact generate commands of one collection, in problem order; their
# output is packed into the collection file. The menu rows for the collections are in
# resources/collections.plist, written by hand.
#
#   resources/collections/make_collections.sh [KEY ...]    (default: every collection)
#
# LUMISK_TOOL names the lumisk-tool to use (default build/bin/lumisk-tool). The same
# commands always give the same problems, so a rerun reproduces the files exactly.
set -euo pipefail
cd "$(dirname "$0")/../.."

tool=${LUMISK_TOOL:-build/bin/lumisk-tool}
wanted=("$@")

# collection KEY: reads lumisk-tool argument lines on standard input, runs each, and packs
# all the problems they write into resources/KEY.plist.
collection() {
    local key=$1
    if [ ${#wanted[@]} -gt 0 ] && [[ ! " ${wanted[*]} " == *" $key "* ]]; then
        cat > /dev/null
        return
    fi
    local lines=()
    mapfile -t lines
    {
        for line in "${lines[@]}"; do
            # Lines hold plain words only, so word splitting gives the arguments.
            # shellcheck disable=SC2086
            "$tool" $line
        done
    } | "$tool" pack "resources/$key.plist"
    echo "resources/$key.plist: $("$tool" validate "resources/$key.plist" | wc -l) problems"
}

# Lumisk (puzzle id 14): lights among blocks.
collection lumisk-intro <<'END'
generate --puzzleid 14 --width 6 --height 6 --level 1 --count 6 --seed 140101 --first 1
generate --puzzleid 14 --width 7 --height 7 --level 1 --count 5 --seed 140102 --first 7
generate --puzzleid 14 --width 8 --height 8 --level 1 --count 5 --seed 140105 --first 12
generate --puzzleid 14 --width 7 --height 7 --level 2 --count 5 --seed 140103 --first 17
generate --puzzleid 14 --width 8 --height 8 --level 2 --count 5 --seed 140104 --first 22
generate --puzzleid 14 --width 10 --height 10 --level 2 --count 6 --seed 140106 --first 27
END

collection lumisk-advanced <<'END'
generate --puzzleid 14 --width 8 --height 8 --level 3 --count 6 --seed 140201 --first 1
generate --puzzleid 14 --width 9 --height 9 --level 3 --count 5 --seed 140205 --first 7
generate --puzzleid 14 --width 10 --height 10 --level 3 --count 5 --seed 140202 --first 12
generate --puzzleid 14 --width 8 --height 8 --level 4 --count 5 --seed 140206 --first 17
generate --puzzleid 14 --width 9 --height 9 --level 4 --count 5 --seed 140203 --first 22
generate --puzzleid 14 --width 10 --height 10 --level 4 --count 6 --seed 140204 --first 27
END

collection lumisk-expert <<'END'
generate --puzzleid 14 --width 10 --height 10 --level 4 --count 6 --seed 140301 --first 1
generate --puzzleid 14 --width 12 --height 12 --level 4 --count 5 --seed 140302 --first 7
generate --puzzleid 14 --width 10 --height 10 --level 5 --count 6 --seed 140303 --first 12
generate --puzzleid 14 --width 12 --height 12 --level 5 --count 5 --seed 140304 --first 18
generate --puzzleid 14 --width 14 --height 14 --level 5 --count 5 --seed 140305 --first 23
generate --puzzleid 14 --width 15 --height 15 --level 5 --count 5 --seed 140306 --first 28
END

# Quibra (puzzle id 17): dividing the board into rectangles.
collection quibra-intro <<'END'
generate --puzzleid 17 --width 6 --height 6 --level 1 --count 6 --seed 170101 --first 1
generate --puzzleid 17 --width 7 --height 7 --level 1 --count 5 --seed 170102 --first 7
generate --puzzleid 17 --width 8 --height 8 --level 1 --count 5 --seed 170105 --first 12
generate --puzzleid 17 --width 7 --height 7 --level 2 --count 5 --seed 170103 --first 17
generate --puzzleid 17 --width 8 --height 8 --level 2 --count 5 --seed 170104 --first 22
generate --puzzleid 17 --width 10 --height 10 --level 2 --count 6 --seed 170106 --first 27
END

collection quibra-advanced <<'END'
generate --puzzleid 17 --width 8 --height 8 --level 3 --count 6 --seed 170201 --first 1
generate --puzzleid 17 --width 9 --height 9 --level 3 --count 5 --seed 170205 --first 7
generate --puzzleid 17 --width 10 --height 10 --level 3 --count 5 --seed 170202 --first 12
generate --puzzleid 17 --width 8 --height 8 --level 4 --count 5 --seed 170206 --first 17
generate --puzzleid 17 --width 9 --height 9 --level 4 --count 5 --seed 170203 --first 22
generate --puzzleid 17 --width 10 --height 10 --level 4 --count 6 --seed 170204 --first 27
END

collection quibra-expert <<'END'
generate --puzzleid 17 --width 10 --height 10 --level 4 --count 6 --seed 170301 --first 1
generate --puzzleid 17 --width 12 --height 12 --level 4 --count 5 --seed 170302 --first 7
generate --puzzleid 17 --width 10 --height 10 --level 5 --count 6 --seed 170303 --first 12
generate --puzzleid 17 --width 12 --height 12 --level 5 --count 5 --seed 170304 --first 18
generate --puzzleid 17 --width 14 --height 14 --level 5 --count 5 --seed 170305 --first 23
generate --puzzleid 17 --width 15 --height 15 --level 5 --count 5 --seed 170306 --first 28
END

# Stovid (puzzle id 13): shaded cells in rooms.
collection stovid-intro <<'END'
generate --puzzleid 13 --width 6 --height 6 --level 1 --count 8 --seed 130101 --first 1
generate --puzzleid 13 --width 7 --height 7 --level 1 --count 7 --seed 130102 --first 9
generate --puzzleid 13 --width 7 --height 7 --level 2 --count 8 --seed 130103 --first 16
generate --puzzleid 13 --width 8 --height 8 --level 2 --count 7 --seed 130104 --first 24
END

collection stovid-advanced <<'END'
generate --puzzleid 13 --width 8 --height 8 --level 3 --count 8 --seed 130201 --first 1
generate --puzzleid 13 --width 10 --height 10 --level 3 --count 7 --seed 130202 --first 9
generate --puzzleid 13 --width 9 --height 9 --level 4 --count 8 --seed 130203 --first 16
generate --puzzleid 13 --width 10 --height 10 --level 4 --count 7 --seed 130204 --first 24
END

collection stovid-expert <<'END'
generate --puzzleid 13 --width 12 --height 12 --level 4 --count 10 --seed 130301 --first 1
generate --puzzleid 13 --width 10 --height 10 --level 5 --count 10 --seed 130302 --first 11
generate --puzzleid 13 --width 12 --height 12 --level 5 --count 10 --seed 130303 --first 21
END

# Tressil (puzzle id 11): one loop along the grid's edges.
collection tressil-intro <<'END'
generate --puzzleid 11 --width 6 --height 6 --level 1 --count 8 --seed 110101 --first 1
generate --puzzleid 11 --width 7 --height 7 --level 1 --count 7 --seed 110102 --first 9
generate --puzzleid 11 --width 7 --height 7 --level 2 --count 8 --seed 110103 --first 16
generate --puzzleid 11 --width 8 --height 8 --level 2 --count 7 --seed 110104 --first 24
END

collection tressil-advanced <<'END'
generate --puzzleid 11 --width 8 --height 8 --level 3 --count 8 --seed 110201 --first 1
generate --puzzleid 11 --width 10 --height 10 --level 3 --count 7 --seed 110202 --first 9
generate --puzzleid 11 --width 9 --height 9 --level 4 --count 8 --seed 110203 --first 16
generate --puzzleid 11 --width 10 --height 10 --level 4 --count 7 --seed 110204 --first 24
END

collection tressil-expert <<'END'
generate --puzzleid 11 --width 12 --height 12 --level 4 --count 10 --seed 110301 --first 1
generate --puzzleid 11 --width 10 --height 10 --level 5 --count 10 --seed 110302 --first 11
generate --puzzleid 11 --width 15 --height 15 --level 5 --count 10 --seed 110303 --first 21
END

# Ennolt (puzzle id 15): shading repeated numbers.
collection ennolt-intro <<'END'
generate --puzzleid 15 --width 6 --height 6 --level 1 --count 6 --seed 150101 --first 1
generate --puzzleid 15 --width 7 --height 7 --level 1 --count 6 --seed 150102 --first 7
generate --puzzleid 15 --width 8 --height 8 --level 1 --count 4 --seed 150103 --first 13
generate --puzzleid 15 --width 7 --height 7 --level 2 --count 5 --seed 150104 --first 17
generate --puzzleid 15 --width 8 --height 8 --level 2 --count 5 --seed 150105 --first 22
generate --puzzleid 15 --width 9 --height 9 --level 2 --count 4 --seed 150106 --first 27
END

collection ennolt-advanced <<'END'
generate --puzzleid 15 --width 8 --height 8 --level 3 --count 6 --seed 150201 --first 1
generate --puzzleid 15 --width 9 --height 9 --level 3 --count 5 --seed 150202 --first 7
generate --puzzleid 15 --width 10 --height 10 --level 3 --count 5 --seed 150203 --first 12
generate --puzzleid 15 --width 8 --height 8 --level 4 --count 5 --seed 150204 --first 17
generate --puzzleid 15 --width 9 --height 9 --level 4 --count 5 --seed 150205 --first 22
generate --puzzleid 15 --width 10 --height 10 --level 4 --count 4 --seed 150206 --first 27
END

collection ennolt-expert <<'END'
generate --puzzleid 15 --width 10 --height 10 --level 4 --count 4 --seed 150301 --first 1
generate --puzzleid 15 --width 12 --height 12 --level 4 --count 5 --seed 150302 --first 5
generate --puzzleid 15 --width 15 --height 15 --level 4 --count 5 --seed 150303 --first 10
generate --puzzleid 15 --width 10 --height 10 --level 5 --count 6 --seed 150304 --first 15
generate --puzzleid 15 --width 12 --height 12 --level 5 --count 5 --seed 150305 --first 21
generate --puzzleid 15 --width 15 --height 15 --level 5 --count 5 --seed 150306 --first 26
END

# Morvane (puzzle id 12): walls and islands.
collection morvane-intro <<'END'
generate --puzzleid 12 --width 6 --height 6 --level 1 --count 6 --seed 120101 --first 1
generate --puzzleid 12 --width 7 --height 7 --level 1 --count 6 --seed 120102 --first 7
generate --puzzleid 12 --width 8 --height 8 --level 1 --count 4 --seed 120103 --first 13
generate --puzzleid 12 --width 7 --height 7 --level 2 --count 5 --seed 120104 --first 17
generate --puzzleid 12 --width 8 --height 8 --level 2 --count 5 --seed 120105 --first 22
generate --puzzleid 12 --width 9 --height 9 --level 2 --count 4 --seed 120106 --first 27
END

collection morvane-advanced <<'END'
generate --puzzleid 12 --width 8 --height 8 --level 3 --count 6 --seed 120201 --first 1
generate --puzzleid 12 --width 9 --height 9 --level 3 --count 5 --seed 120202 --first 7
generate --puzzleid 12 --width 10 --height 10 --level 3 --count 5 --seed 120203 --first 12
generate --puzzleid 12 --width 8 --height 8 --level 4 --count 5 --seed 120204 --first 17
generate --puzzleid 12 --width 9 --height 9 --level 4 --count 5 --seed 120205 --first 22
generate --puzzleid 12 --width 10 --height 10 --level 4 --count 4 --seed 120206 --first 27
END

collection morvane-expert <<'END'
generate --puzzleid 12 --width 10 --height 10 --level 4 --count 6 --seed 120301 --first 1
generate --puzzleid 12 --width 12 --height 12 --level 4 --count 5 --seed 120302 --first 7
generate --puzzleid 12 --width 15 --height 15 --level 4 --count 4 --seed 120305 --first 12
generate --puzzleid 12 --width 10 --height 10 --level 5 --count 6 --seed 120303 --first 16
generate --puzzleid 12 --width 12 --height 12 --level 5 --count 5 --seed 120304 --first 22
generate --puzzleid 12 --width 15 --height 15 --level 5 --count 4 --seed 120306 --first 27
END
