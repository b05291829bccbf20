#!/usr/bin/env bash
# Fails when a file of src/ includes a header of a higher layer, names a header without its
# folder, or sits in a folder that the layer order of docs/DESIGN.md does not place.
# Usage: check_includes.sh [project root]
set -euo pipefail
root=${1:-$(dirname "$0")/../..}

order=$(grep -m1 '^Layers, lowest first:' "$root/docs/DESIGN.md" || true)
if [[ -z $order ]]; then
    echo "docs/DESIGN.md has no line 'Layers, lowest first: ...'"
    exit 1
fi
read -ra layers <<< "$(sed 's/→/ /g' <<< "${order#*:}")"
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

faults=0
fault() {
    echo "$1"
    faults=$((faults + 1))
}

for dir in "$root"/src/*/; do
    folder=$(basename "$dir")
    if [[ -z ${rank[$folder]+set} ]]; then
        fault "src/$folder: not in the layer order of docs/DESIGN.md"
        continue
    fi
    # Quoted includes must name their folder; an angle-bracket include counts when it names a
    # folder of src/ (the project's headers are reachable both ways).
    while IFS= read -r hit; do
        file=${hit%%:*}
        header=$(sed -E 's/^[^"<]*["<]([^">]*)[">].*/\1/' <<< "$hit")
        place="src/${file#"$root"/src/}"
        target=${header%%/*}
        if [[ $hit == *'<'* ]]; then
            [[ $header == */* && -d $root/src/$target ]] || continue
        elif [[ $header != */* ]]; then
            fault "$place: includes \"$header\" without its folder"
            continue
        fi
        if [[ -z ${rank[$target]+set} ]]; then
            fault "$place: includes \"$header\" from a folder outside the layer order"
        elif ((rank[$target] > rank[$folder])); then
            fault "$place: $folder includes \"$header\" of the higher layer $target"
        fi
    done < <(grep -rH '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$dir" 2>/dev/null || true)
done

if ((faults > 0)); then
    echo "$faults include(s) against the layer order"
    exit 1
fi
echo "includes follow the layer order: ${layers[*]}"
