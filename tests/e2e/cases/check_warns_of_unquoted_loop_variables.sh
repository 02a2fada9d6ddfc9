# A loop's file or key name put into Execute's script or Run's command line
# as a plain [name] is a warning, which names [:sh:name]; warnings alone
# leave check's status 0 and keep nothing from running.
tarn-cli import - -o loop.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [
  {"level": 1, "type": "Floop", "properties": {"Folder": "logs", "FileSpec": "*.log", "Variable": "f"}},
  {"level": 2, "type": "Execute", "properties": {"Command": "ls \"logs/[f]\" >>listed.txt"}},
  {"level": 2, "type": "Run", "properties": {"Command": "touch [:sh:f].seen"}},
  {"level": 1, "type": "RegLoop", "properties": {"Root": 1, "Key": "Software\\Tarn", "Variable": "k"}},
  {"level": 2, "type": "Run", "properties": {"Command": "echo [k]"}}
 ]}
JSON
tarn-cli check loop.trn
echo "status $?"
mkdir logs && touch logs/a.log
export TARN_REGISTRY_DIR=$PWD/registry
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarn\\Sub]\r\n' |
    tarn-cli registry import -
tarn-cli run loop.trn
echo "run $?"
cat listed.txt
ls a.log.seen
printf '%s\n' '{"format": "tarn-script", "version": 5, "commands": [' \
    '{"level": 1, "type": "Floop", "properties": {"Variable": "f"}},' \
    '{"level": 2, "type": "Run", "properties": {"Command": "rm [f]"}},' \
    '{"level": 1, "type": "If", "properties": {}}]}' | tarn-cli check -
echo "status $?"
# STDOUT: warning: 2 Execute command script: the loop variable "f" is put unquoted into the command as [f]: write [:sh:f]
# STDOUT: warning: 5 Run echo [k]: the loop variable "k" is put unquoted into the command as [k]: write [:sh:k]
# STDOUT: status 0
# STDOUT: Sub
# STDOUT: run 0
# STDOUT: logs/a.log
# STDOUT: a.log.seen
# STDOUT: warning: 2 Run rm [f]: the loop variable "f" is put unquoted into the command as [f]: write [:sh:f]
# STDOUT: 3 If <<No condition>>: it holds no commands
# STDOUT: status 1
