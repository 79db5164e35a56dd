#!/usr/bin/env bash
# Builds the Debian package from a finished build folder and checks it with
# Debian's own tools, as a packager would before uploading it:
#   debian_package_test.sh BUILD_DIR VERSION PROGRAMS_TABLE
# PROGRAMS_TABLE lists the installed programs, one "NAME<TAB>..." a line.
set -euo pipefail
build_dir=$1 version=$2 programs_table=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

mapfile -t programs < <(cut -f1 "$programs_table")
for needed in reader htxbuild htxinspect; do
  [[ " ${programs[*]} " == *" $needed "* ]] || fail "$needed is not among the installed programs"
done

echo "== cpack -G DEB"
(cd "$work" &&
  cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log") ||
  { cat "$work/cpack.log" >&2; exit 1; }
debs=("$work"/out/htx-reader_"$version"_*.deb)
[ -f "${debs[0]}" ] || { ls -l "$work/out" >&2; fail "no htx-reader_${version}_*.deb"; exit 1; }
deb=${debs[0]}

echo "== control fields"
[ "$(dpkg-deb -f "$deb" Package)" = htx-reader ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version is not the project's $version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depended=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for dependency in libc6 console-data; do
  grep -qx "$dependency" <<<"$depended" || fail "Depends lacks $dependency"
done

echo "== contents"
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
expected=(
  /usr/share/applications/htx-reader.desktop
  /usr/share/mime/packages/htx-reader.xml
  /usr/share/icons/hicolor/scalable/apps/htx-reader.svg
  /usr/share/icons/hicolor/scalable/mimetypes/application-x-htx.svg
  /usr/share/doc/htx-reader/copyright
  /usr/share/doc/htx-reader/changelog.gz
  /usr/share/doc/htx-reader/document-tools.md
  /usr/share/doc/htx-reader/examples/TOUR.HTX
  /usr/share/doc/htx-reader/examples/TOURPICT.PCX
  /usr/share/doc/htx-reader/examples/TOURANIM.FLC
  /usr/share/doc/htx-reader/examples/SIMTOUR.PRJ
  /usr/share/doc/htx-reader/examples/SIMTOUR/STATUS.HTX
  /usr/share/doc/htx-reader/examples/simtour.src
)
for program in "${programs[@]}"; do
  expected+=("/usr/bin/$program" "/usr/share/man/man1/$program.1.gz"
             "/usr/share/bash-completion/completions/$program")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
if grep -q '^/usr/local' "$work/contents"; then fail "the package installs under /usr/local"; fi

echo "== cmake --install"
# The same files as the package, under the build's own prefix (/usr/local
# unless the build was configured with another).
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build_dir/CMakeCache.txt")
DESTDIR="$work/dest" cmake --install "$build_dir" >/dev/null
(cd "$work/dest$prefix" && find . -type f | sed 's|^\.||' | sort) >"$work/installed"
grep -v '/$' "$work/contents" | sed 's|^/usr||' | sort >"$work/packaged"
diff "$work/installed" "$work/packaged" ||
  fail "cmake --install and the package hold different files"

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"

echo "== extracted files"
root=$work/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/htx-reader.desktop" ||
  fail "desktop-file-validate rejects the desktop entry"
grep -qx 'Exec=reader --window %f' "$root/usr/share/applications/htx-reader.desktop" ||
  fail "the desktop entry does not open the document in the window"
xmllint --noout "$root/usr/share/mime/packages/htx-reader.xml" ||
  fail "the MIME XML is not well formed"
xmllint --noout "$root/usr/share/icons/hicolor/scalable/apps/htx-reader.svg" ||
  fail "the icon is not well formed"

# The shared MIME database built from our file alone: the type is known by
# its extension and by the header's first bytes.
mkdir -p "$work/mime/packages"
cp "$root/usr/share/mime/packages/htx-reader.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >/dev/null || fail "update-mime-database rejects the MIME XML"
grep -q ':application/x-htx:\*\.htx$' "$work/mime/globs2" ||
  fail "no *.htx glob in the MIME database"
[ -f "$work/mime/application/x-htx.xml" ] || fail "the MIME database lacks application/x-htx"
# The compiled magic: byte 0 is EC and byte 2 is E9, which the example
# document that comes with the package has.
hex() { od -An -v -tx1 | tr -d ' \n'; }
magic_rule=$(printf '[50:application/x-htx]\n>0=\0\001\354\n1>2=\0\001\351\n' | hex)
[ "$(tail -c +13 "$work/mime/magic" | hex)" = "$magic_rule" ] ||
  fail "the magic of application/x-htx is not EC at 0 and E9 at 2"
example_start=$(head -c 3 "$root/usr/share/doc/htx-reader/examples/TOUR.HTX" | hex)
[[ $example_start == ec??e9 ]] || fail "the example document starts with $example_start"

for program in "${programs[@]}"; do
  page=$root/usr/share/man/man1/$program.1.gz
  warnings=$(zcat "$page" | LC_ALL=C.UTF-8 groff -man -ww -Tutf8 -z 2>&1) ||
    fail "groff fails on the man page of $program"
  [ -z "$warnings" ] || fail "groff warns on the man page of $program: $warnings"
  line=$("$root/usr/bin/$program" --version) || fail "the extracted $program --version fails"
  [ "$line" = "$program $version" ] || fail "the extracted $program --version says \"$line\""
done

# The installed reader opens the example it comes with, showing what the
# reader of the build tree shows of the same document.
(cd "$root/usr/share/doc/htx-reader/examples" &&
  "$root/usr/bin/reader" --headless --dump "$work/installed.dump" TOUR.HTX) ||
  fail "the extracted reader does not open the example TOUR.HTX"
(cd "$build_dir/samples" && "$build_dir/reader/reader" --headless --dump "$work/built.dump" TOUR.HTX)
[ -s "$work/built.dump" ] && cmp -s "$work/installed.dump" "$work/built.dump" ||
  fail "the extracted reader shows the example otherwise than the built one"

# The installed simulator opens the sample project it comes with (a copy:
# the simulator keeps the author's place in the project's files).
cp -r "$root/usr/share/doc/htx-reader/examples" "$work/project"
(cd "$work/project" && "$root/usr/bin/simulator" --headless --dump "$work/project.dump" SIMTOUR) ||
  fail "the extracted simulator does not open the example SIMTOUR.PRJ"
grep -q "A project of the tour" "$work/project.dump" ||
  fail "the extracted simulator does not show the example project's first card"

# Every completion file loads in a plain bash and registers its program.
for program in "${programs[@]}"; do
  registered=$(bash --norc -c "source '$root/usr/share/bash-completion/completions/$program' \
                               && complete -p $program" 2>&1) ||
    fail "the completion for $program does not load: $registered"
done

gunzip -c "$root/usr/share/doc/htx-reader/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's last entry is not for version $version"

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "== the package passes"
