# Sourced by the install checks: a scratch folder $tmp removed on exit, and the check of a
# file list against installed-files.txt.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# expect_installed_files LIST: LIST (sorted paths below the prefix) is installed-files.txt.
expect_installed_files() { diff -u "$here/installed-files.txt" "$1"; }
