# An unknown --on-question mode, a log that cannot be opened, JSON that is
# not a script and a debug run of standard input: one line each, the
# documented status, and nothing runs.
tarn-cli import /dev/stdin -o write.trn <<'JSON'
{"format": "tarn-script", "version": 5, "settings": {"mProgress.Progress": 0},
 "commands": [{"level": 1, "type": "Write", "properties": {"File": "ran.txt", "Message": "x"}}]}
JSON
tarn-cli run --on-question=maybe write.trn
echo "status $?"
tarn-cli run --log missing/run.log write.trn
echo "status $?"
ln -s elsewhere.log link.log
tarn-cli run --log link.log write.trn
echo "status $?"
echo '{"format": "tarn-script", "commands": [{"level": 1, "type": "Nothing"}]}' >bad.json
tarn-cli run bad.json
echo "status $?"
tarn-cli debug - <write.trn
echo "status $?"
ls
# STDOUT: status 64
# STDOUT: status 73
# STDOUT: status 73
# STDOUT: status 65
# STDOUT: status 64
# STDOUT: bad.json
# STDOUT: link.log
# STDOUT: write.trn
# STDERR: tarn-cli: --on-question: maybe not in {first,no,fail}
# STDERR: tarn-cli: run with --help for more information
# STDERR: tarn-cli: cannot open the log missing/run.log: No such file or directory
# STDERR: tarn-cli: cannot open the log link.log: Too many levels of symbolic links
# STDERR: tarn-cli: bad.json: {{...}}
# STDERR: tarn-cli: debug reads its commands from standard input: the script cannot come from it
