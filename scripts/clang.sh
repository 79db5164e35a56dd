# Sourced by deps.sh and test.sh: the one clang version the sanitizer and
# fuzzer build uses, and the packages and compiler names that follow from it,
# so that the compiler and its sanitizer/fuzzer runtime are always one
# version.
#
#   HTX_CLANG_VERSION   a major version (15, 16, ...) to use; otherwise the
#                       version of the clang installed as `clang`, else the
#                       one the distribution's `clang` package stands for.
htx_clang_version() {
  if [ -n "${HTX_CLANG_VERSION:-}" ]; then
    echo "$HTX_CLANG_VERSION"
  elif command -v clang >/dev/null 2>&1; then
    clang -dumpversion | cut -d. -f1
  else
    apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1
  fi
}

clang_version=$(htx_clang_version)
if [ -z "$clang_version" ]; then
  echo "cannot tell which clang version to use: set HTX_CLANG_VERSION" >&2
  exit 1
fi
clang_packages=("clang-$clang_version" "libclang-rt-$clang_version-dev")
clang_cc="clang-$clang_version"
clang_cxx="clang++-$clang_version"
