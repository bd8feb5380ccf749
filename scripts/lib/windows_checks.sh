# Sourced by scripts/windows and scripts/lib/windows_screens.sh: what the
# Windows package must be, checked on a folder of it.

# Every executable and library under the folder without debug sections: the
# symbols stay beside the build (build/windows/build/symbols).
check_stripped() {
    local folder=$1 binary
    while IFS= read -r -d '' binary; do
        if x86_64-w64-mingw32-objdump -h "$binary" | grep -q ' \.debug_'; then
            echo "The package carries debug sections: ${binary#"$folder"/}" >&2
            return 1
        fi
    done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.com' -o -iname '*.dll' \) -print0)
}
