# --dry-run changes nothing: each command that would change a file, the
# registry or start a program says so on stderr; reading commands run, so
# the loop finds the file; a missing source fails as in a real run; the
# exit code of a program not started is 0, and the summary names the
# command whose exit code it took.
export TARN_REGISTRY_DIR=$PWD/registry
mkdir data && printf 'one\n' >data/a.txt
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarn]\r\n' >seed.reg
tarn-cli registry import seed.reg
tarn-cli import /dev/stdin -o dry.trn <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mError.SystemError": 1},
 "commands": [
  {"level": 1, "type": "Floop", "properties": {"FileSpec": "*.txt", "Folder": "data", "Variable": "f"}},
  {"level": 2, "type": "File", "properties": {"Action": 3, "Source": "data/[f]"}},
  {"level": 1, "type": "File", "properties": {"Action": 0, "Source": "data/c.txt", "Dest": "copy.txt"}},
  {"level": 1, "type": "Write", "properties": {"File": "out.txt", "Message": "hello", "Newline": 0}},
  {"level": 1, "type": "RegAccess", "properties": {"Mode": 1, "Action": 2, "Root": 1, "Item": "Software\\Tarn", "ValueName": "On", "Value": "yes"}},
  {"level": 1, "type": "Run", "properties": {"Command": "touch ran", "Variable": "rc", "Wait": 1}},
  {"level": 1, "type": "Execute", "properties": {"Command": "touch executed\necho [rc]"}}
 ]}
JSON
tarn-cli registry export >before.reg
before=$(find . | sort)
printf 'continue\n' | tarn-cli run --dry-run dry.trn
[ "$(find . | sort)" = "$before" ] || echo "the folder changed"
tarn-cli registry export | cmp -s - before.reg || echo "the registry changed"
# STDERR: would: Delete file data/a.txt
# STDERR: System Error: Failed to copy file data/c.txt - No such file or directory
# STDERR: Press Terminate to end the script, or press Continue to ignore this message and carry on.
# STDERR: Choice (terminate, continue, details) [terminate]: continue
# STDERR: would: Write 5 bytes to file out.txt
# STDERR: would: Set registry value HKEY_CURRENT_USER\Software\Tarn\On to the text yes
# STDERR: would: Run touch ran
# STDERR: would: Execute the script touch executed\necho 0
# STDERR: Information: Script completed OK (dry run: nothing was changed)
# STDERR: assumed exit code 0: 6 Run touch ran
