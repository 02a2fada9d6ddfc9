# Output that cannot be written is status 73.
tarn-cli export "$EXAMPLES/hello.trn" >/dev/full
# STDERR: tarn-cli: cannot write to standard output
# STATUS: 73
