# Bash completion for the HTX programs. The same file is installed under
# each program's name, so that bash-completion loads it for whichever of
# them is completed first; it registers them all. Plain compgen only: it
# also works where bash-completion's helpers are not loaded.

_htx_host_options="--headless --keys --dump --sound-log --screenshot --window --scale --font --fullscreen --mute --word-index --display --charset --pictures --drive --programs --notes --printer --printer-raw --help --version"
_htx_display_kinds="mda cga ega ega-mono vga vga-mono"
_htx_charsets="utf8 ascii"

# Directories to walk into, and the files whose extension is one of the
# given ones in any case (DOS names are usually upper case on disk).
_htx_files_with() {
  local cur=$1 ext pattern c i IFS=$'\n'
  shift
  COMPREPLY=($(compgen -d -- "$cur"))
  for ext in "$@"; do
    pattern=
    for ((i = 0; i < ${#ext}; i++)); do
      c=${ext:i:1}
      pattern+="[${c^^}${c,,}]"
    done
    COMPREPLY+=($(compgen -f -X "!*.$pattern" -- "$cur"))
  done
}

_htx_words() {
  COMPREPLY=($(compgen -W "$1" -- "$2"))
}

_htx_files() {
  local IFS=$'\n'
  COMPREPLY=($(compgen -f -- "$1"))
}

# Completes the value of a host option; false when the word before the
# cursor is not a host option that takes a value.
_htx_host_option_value() {
  case $1 in
    --keys | --dump | --sound-log | --printer | --screenshot | --font) _htx_files "$2" ;;
    --scale) _htx_words "1 2 3 4" "$2" ;;
    --display) _htx_words "$_htx_display_kinds" "$2" ;;
    --charset) _htx_words "$_htx_charsets" "$2" ;;
    --pictures) _htx_words "auto kitty sixel symbols off" "$2" ;;
    --word-index) _htx_words "auto file" "$2" ;;
    --programs) _htx_words "ask yes no" "$2" ;;
    --drive) COMPREPLY=() ;;
    --notes) COMPREPLY=($(compgen -d -- "$2")) ;;
    *) return 1 ;;
  esac
}

_htx_reader() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  _htx_host_option_value "$prev" "$cur" && return
  case $cur in
    -*) _htx_words "$_htx_host_options" "$cur" ;;
    /*) _htx_words "/g /c /ns /nm /v /h /?" "$cur"
        # An option is no path: bash would list "/nm" as "nm".
        if ((${#COMPREPLY[@]})); then
          compopt +o filenames 2>/dev/null
        else
          _htx_files_with "$cur" htx
        fi ;;
    *) _htx_files_with "$cur" htx ;;
  esac
}

# The simulator: host options, then a project file and a card.
_htx_simulator() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  _htx_host_option_value "$prev" "$cur" && return
  case $cur in
    -*) _htx_words "$_htx_host_options" "$cur" ;;
    *) _htx_files_with "$cur" prj ;;
  esac
}

_htx_htxbuild() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  case $prev in
    -o | --first-volume-dir | --project) _htx_files_with "$cur"; return ;;
    --program) _htx_files "$cur"; return ;;
  esac
  case $cur in
    -*) _htx_words "-o --first-volume-dir --program --project --help --version" "$cur" ;;
    *) _htx_files "$cur" ;;
  esac
}

_htx_htxinspect() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  case $prev in
    --card | --drive | --runs | --packed-runs) COMPREPLY=(); return ;;
  esac
  case $cur in
    -*) _htx_words "--card --no-cards --drive --picture --help --version" "$cur" ;;
    *) _htx_files_with "$cur" htx exe ;;
  esac
}

_htx_htxexport() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  case $prev in
    --drive) COMPREPLY=(); return ;;
  esac
  case $cur in
    -*) _htx_words "--html --text --drive --help --version" "$cur" ;;
    *) _htx_files_with "$cur" htx exe ;;
  esac
}

complete -o filenames -F _htx_reader reader
complete -o filenames -F _htx_simulator simulator
complete -o filenames -F _htx_htxbuild htxbuild
complete -o filenames -F _htx_htxinspect htxinspect
complete -o filenames -F _htx_htxexport htxexport
