# A failed import leaves an existing output file as it was.
cp "$EXAMPLES/hello.trn" out.trn
echo '{"format": "tarn-script", "version": 5, "commands": [{"level": 2, "type": "Exit"}]}' >deep.json
tarn-cli import deep.json -o out.trn
echo "status $?"
cmp "$EXAMPLES/hello.trn" out.trn && echo unchanged
# STDOUT: status 65
# STDOUT: unchanged
# STDERR: tarn-cli: deep.json: command 1 ("Exit"): level 2 is too deep here (at most 1)
