# A -D without '=' or with a name that no variable may have is a usage
# error, and nothing runs.
tarn-cli import /dev/stdin -o write.trn <<'JSON'
{"format": "tarn-script", "version": 5, "settings": {"mProgress.Progress": 0},
 "commands": [{"level": 1, "type": "Write", "properties": {"File": "ran.txt", "Message": "x"}}]}
JSON
tarn-cli run -D name write.trn
echo "status $?"
tarn-cli run -D a:b=1 write.trn
echo "status $?"
tarn-cli run -D =1 write.trn
echo "status $?"
ls
# STDOUT: status 64
# STDOUT: status 64
# STDOUT: status 64
# STDOUT: write.trn
# STDERR: tarn-cli: -D name: NAME=VALUE expected
# STDERR: tarn-cli: -D a:b=1: Variable name  must not include any ':' or ']' characters
# STDERR: tarn-cli: -D =1: Variable name cannot be empty
