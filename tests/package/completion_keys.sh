#!/usr/bin/env bash
# Types Tab in bash and in zsh, in a terminal (tmux) as a person would, with
# the completions as built, and reads what the line or the list then shows.
#   completion_keys.sh BASH_COMPLETION ZSH_COMPLETION
set -euo pipefail
bash_script=$1
zsh_script=$2
dir=$(mktemp -d)
socket=$dir/tmux
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
mkdir -p "$dir/data/armorchance" "$dir/zsh"
echo '{"vehicles":[{"name":"Tiger"},{"name":"Panzer IV"}],
      "loadouts":[{"name":"Tank guns","shells":[{"shell":"AP","penetration":8}]}]}' \
  >"$dir/data/armorchance/vehicles.json"
cp "$zsh_script" "$dir/zsh/_armorchance-cli"
# Bash lists the choices at the first Tab, as zsh does.
printf '%s\n' "source '$bash_script'" "bind 'set show-all-if-ambiguous on'" "PS1='ready> '" >"$dir/bashrc"
printf '%s\n' "fpath=('$dir/zsh' \$fpath)" 'autoload -U compinit' "compinit -u -d '$dir/zcompdump'" \
  "PS1='ready> '" >"$dir/.zshrc"

# The shell, what is typed before Tab, a pattern that the screen then shows
# (grep -E) and one that it must not ("" for none).
cases=(
  "bash|armorchance-cli --vehicle |Panzer.+IV +Tiger|Tank"
  "bash|armorchance-cli --vehicle pan|--vehicle Panzer\\\\ IV$|"
  "bash|armorchance-cli --loadout t|--loadout Tank\\\\ guns$|"
  "bash|armorchance-cli -s ap,h|ap,HEAT +ap,HVAP|"
  "zsh|armorchance-cli --vehicle |Panzer.+IV +Tiger|Tank"
  "zsh|armorchance-cli --loadout t|--loadout Tank\\\\ guns|"
  "zsh|armorchance-cli -g T|-g tvk|"
  "zsh|armorchance-cli -s ap,|HEAT|"
)

# Waits until the screen shows PATTERN; fails after about ten seconds.
screen_shows() {
  local pattern=$1 _
  for _ in $(seq 200); do
    if tmux -S "$socket" capture-pane -p -t "$t" | grep -qE -- "$pattern"; then return 0; fi
    sleep 0.05
  done
  return 1
}

# One server for every case: a session that waits keeps it up between them.
tmux -S "$socket" new-session -d -s keep cat
status=0
n=0
for c in "${cases[@]}"; do
  t=case$((++n))
  IFS='|' read -r shell typed want unwanted <<<"$c"
  case $shell in
    bash) command=(bash --noprofile --rcfile "$dir/bashrc" -i) ;;
    zsh) command=(zsh -i) ;;
  esac
  tmux -S "$socket" new-session -d -s "$t" -x 160 -y 30 \
    env -i HOME="$dir" ZDOTDIR="$dir" XDG_DATA_HOME="$dir/data" TERM=xterm PATH="$PATH" "${command[@]}"
  if ! screen_shows '^ready>'; then
    echo "$shell: no prompt" >&2
    tmux -S "$socket" capture-pane -p -t "$t" >&2
    exit 1
  fi
  tmux -S "$socket" send-keys -t "$t" -l "$typed"
  tmux -S "$socket" send-keys -t "$t" Tab
  if ! screen_shows "$want"; then
    echo "$shell: Tab after \"$typed\" did not show /$want/; the screen:" >&2
    tmux -S "$socket" capture-pane -p -t "$t" >&2
    status=1
  elif [ -n "$unwanted" ] && tmux -S "$socket" capture-pane -p -t "$t" | grep -qE -- "$unwanted"; then
    echo "$shell: Tab after \"$typed\" showed /$unwanted/; the screen:" >&2
    tmux -S "$socket" capture-pane -p -t "$t" >&2
    status=1
  fi
  tmux -S "$socket" kill-session -t "$t"
done
exit $status
