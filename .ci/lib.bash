# CI's library: its constants, and its functions, one file a concern, which
# this file sources at its end. .ci/run sources it.
# Run as a program, it runs its arguments as a command, with all of that:
# each of CI's namespaces starts so (contained, in contain.bash), so that a
# namespace's shell has every function and constant that the run has.
#
#   bash .ci/lib.bash COMMAND...
#
# The one value of a run's that reaches it is the run's scratch folder,
# TABLE_CI_SCRATCH in the environment, which the run exports; the folders
# in it follow from there.
# shellcheck source-path=SCRIPTDIR
set -euo pipefail
shopt -s inherit_errexit

ci_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The PATH of CI and of root, and that of an ordinary user (Debian's).
ci_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
user_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games

# The documents whose sh blocks CI walks, in order (walk.bash).
documents=(README.md BUILDING.md)

# The Debian releases in whose fresh minimal roots CI walks the documents:
# the stable release and the one before (roots.bash).
debian_releases=(bookworm trixie)

# CI's own folder on the machine: the lock that runs take one at a time,
# and the scratch folder of each run, in runs/.
ci_folder=/var/cache/table-ci

# The documents' reader on this machine and in the roots, an ordinary user,
# and the second builder, another one.
reader=table-user
builder=table-builder

# The reader's environment, here and in the roots: the time zone UTC+13,
# the UTF-8 locale that every Debian has, a test whose tool is missing that
# stops the configure step (tests/CMakeLists.txt), and nothing else but a
# home and the PATH of its kind of user. A failed test shows its output only
# where the documents' commands ask for it, as they do for their reader.
reader_environment=(TZ=XYZ-13 LANG=C.UTF-8 TABLE_REQUIRE_ALL_TESTS=ON)

# The run's scratch folder, and in it: the reader's home, with the
# reader's clone, which is the first builder's; the second builder's home;
# and the home and TMPDIR that CI's own builds get, which must stay empty.
# Without a scratch folder they are not set, so that a function that needs
# one stops (set -u) rather than take folders of the machine's for them.
if [[ -n ${TABLE_CI_SCRATCH:-} ]]; then
    scratch=$TABLE_CI_SCRATCH
    home=$scratch/home
    first=$home/table
    builder_home=$scratch/builder-home
    untouched=$scratch/untouched
fi

# shellcheck source=contain.bash
source "$ci_dir/contain.bash"
# shellcheck source=walk.bash
source "$ci_dir/walk.bash"
# shellcheck source=roots.bash
source "$ci_dir/roots.bash"
# shellcheck source=archives.bash
source "$ci_dir/archives.bash"

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    "$@"
fi
