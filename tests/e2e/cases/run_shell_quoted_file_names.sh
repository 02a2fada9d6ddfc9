# [:sh:f] hands a File Loop's file names to Execute's shell and to Run's
# command line as one word each, exactly as they are: quotes, $(...),
# backquotes, blanks, a line break and a leading dash run nothing.
mkdir names
(cd names && touch -- "it's.log" 'a"b.log' '$(touch injected).log' '`touch tick`.log' \
    'two  blanks.log' $'new\nline.log' '-n.log')
tarn-cli import - -o quoted.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [
  {"level": 1, "type": "Floop", "properties": {"Folder": "names", "FileSpec": "*.log", "Variable": "f"}},
  {"level": 2, "type": "Execute", "properties": {"Command": "test -e names/[:sh:f] && printf '%s\\0' [:sh:f] >>execute.out", "Wait": 1}},
  {"level": 2, "type": "Run", "properties": {"Command": "printf '%s\\0' [:sh:f]", "Wait": 1}}
 ]}
JSON
tarn-cli run quoted.trn >run.out
echo "run $?"
(cd names && printf '%s\0' *) | sort -z >expected
sort -z execute.out | cmp - expected && echo "execute: every name whole"
sort -z run.out | cmp - expected && echo "run: every name whole"
set -- names/*
echo "$# names"
[ -e injected ] || [ -e names/injected ] || [ -e tick ] || echo "nothing injected"
# STDOUT: run 0
# STDOUT: execute: every name whole
# STDOUT: run: every name whole
# STDOUT: 7 names
# STDOUT: nothing injected
