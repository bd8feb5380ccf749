#!/usr/bin/env bash
# The map of the layers in docs/architecture.md is the build's: each layer
# named there once, with the layers it links as src/CMakeLists.txt links them
# (Qt and Boost, named beside them, are no layers).
#   check_layer_page.sh <build dir> <source dir>
set -euo pipefail
build=$1
page=$2/docs/architecture.md

declare -A links shown
while IFS=: read -r name linked; do
    links[$name]=$(tr ' ' '\n' <<< "$linked" | sed '/^$/d' | sort | tr '\n' ' ')
done < "$build/layers/graph.txt"

status=0
# "input, pf    ──► program": the layers on the left link those on the right.
while IFS= read -r line; do
    left=${line%%──►*}
    right=${line#*──►}
    linked=""
    for word in $right; do
        [ -n "${links[$word]+set}" ] && linked+="$word"$'\n'
    done
    linked=$(sed '/^$/d' <<< "$linked" | sort | tr '\n' ' ')
    for name in ${left//,/ }; do
        if [ -z "${links[$name]+set}" ]; then
            echo "docs/architecture.md names a layer the build has not: $name"
            status=1
        elif [ "${links[$name]}" != "$linked" ]; then
            echo "docs/architecture.md: $name links ${linked:-nothing}; the build links ${links[$name]:-nothing}"
            status=1
        fi
        shown[$name]=1
    done
done < <(grep '──►' "$page")
for name in "${!links[@]}"; do
    if [ -z "${shown[$name]+set}" ]; then
        echo "docs/architecture.md does not show the layer $name"
        status=1
    fi
done
[ $status -eq 0 ] && echo "layers: docs/architecture.md shows the ${#links[@]} layers as the build links them"
exit $status
