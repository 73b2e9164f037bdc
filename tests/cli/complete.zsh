# Types a line into an interactive zsh with the completion under test, presses Tab once, and
# writes the line as completion left it to a file.
# Usage: zsh -f complete.zsh COMPLETION_DIR OUTPUT_FILE LINE
zmodload zsh/zpty
zpty -b shell "zsh -f -i"
zpty -w shell "PS1='> '; fpath=(${(q)1} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w shell "zstyle ':completion:*' menu no; unsetopt beep"
zpty -w shell "dump() { print -r -- \"\$BUFFER\" > ${(q)2} }; zle -N dump; bindkey '^X' dump"
zpty -w shell "print READY"
zpty -r shell line '*READY*'
zpty -r shell line '*READY*'
zpty -w -n shell "$3"$'\t'$'\x18'
for i in {1..100}; do
    [[ -s $2 ]] && break
    sleep 0.1
    zpty -r -t shell chunk
done
zpty -d shell
