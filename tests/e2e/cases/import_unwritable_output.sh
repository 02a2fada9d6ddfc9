# The output's folder does not exist: nothing is written, status 73.
tarn-cli export "$EXAMPLES/hello.trn" >hello.json
tarn-cli import hello.json -o no-such-folder/hello.trn
# STDERR: tarn-cli: {{...}}no-such-folder/{{...}}: No such file or directory
# STATUS: 73
