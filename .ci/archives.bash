# shellcheck shell=bash
# The second builder, and the comparison of what two builders made: the
# same programs, installs and release archives, byte for byte.

# Compares two release archives; where they differ, names them and shows
# how their listings and their files differ too.
same_archive() {
    local unpacked
    if ! cmp "$1" "$2"; then
        echo ".ci/run: the archives $1 and $2 differ:" >&2
        diff <(list_archive "$1") <(list_archive "$2") || true
        unpacked=$(mktemp -d -p "$scratch")
        mkdir "$unpacked/1" "$unpacked/2"
        cmake -E chdir "$unpacked/1" cmake -E tar xf "$(realpath "$1")"
        cmake -E chdir "$unpacked/2" cmake -E tar xf "$(realpath "$2")"
        diff --recursive --brief "$unpacked/1" "$unpacked/2" || true
        return 1
    fi
}

list_archive() {
    case "$1" in
        *.zip) TZ=UTC0 zipinfo -T "$1" ;;
        *) TZ=UTC0 tar --list --verbose --full-time --file "$1" ;;
    esac
}

# Compares the release archives of build folder DIR, named *.EXTENSION,
# with those of OTHER_DIR: the same names, and the same bytes.
same_archives() {
    local archive names=() other_names=()
    shopt -s nullglob
    names=("$1"/*."$3")
    other_names=("$2"/*."$3")
    shopt -u nullglob
    if ((${#names[@]} == 0)); then
        echo ".ci/run: no *.$3 archive in $1" >&2
        return 1
    fi
    if [[ "${names[*]##*/}" != "${other_names[*]##*/}" ]]; then
        echo ".ci/run: $1 holds the archives ${names[*]##*/}, and $2 ${other_names[*]##*/}" >&2
        return 1
    fi
    for archive in "${names[@]}"; do
        same_archive "$archive" "$2/${archive##*/}"
    done
}

# Runs ARGS as the second builder: another user, umask 077, another
# locale, the time zone UTC-11, a whole day from the reader's UTC+13, so
# that a date taken from the clock differs between them at any hour.
as_builder() {
    runuser -u "$builder" -- env TZ=XYZ+11 LC_ALL=POSIX sh -c 'umask 077; exec "$@"' sh "$@"
}

# The second builder's build, in the folder SECOND: of the export EXPORT
# (a tarball of git archive's), dated EPOCH, natively and for win32, each
# built, packed and installed.
second_build() {
    local second=$1
    export SOURCE_DATE_EPOCH=$3
    as_builder mkdir "$second/sources"
    as_builder tar -x -f "$2" -C "$second/sources"
    as_builder cmake -S "$second/sources" -B "$second/out"
    as_builder cmake --build "$second/out"
    as_builder cmake --build "$second/out" --target package
    as_builder cmake --install "$second/out" --strip --prefix "$second/installed"
    as_builder cmake -S "$second/sources" -B "$second/out-win32" --toolchain "$second/sources/cmake/i686-w64-mingw32.cmake"
    as_builder cmake --build "$second/out-win32"
    as_builder cmake --build "$second/out-win32" --target package
    as_builder cmake --install "$second/out-win32" --strip --prefix "$second/installed-win32"
}
