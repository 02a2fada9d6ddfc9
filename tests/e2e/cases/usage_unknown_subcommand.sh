tarn-cli list "$EXAMPLES/hello.trn"
# STDERR: tarn-cli: {{...}}
# STDERR: tarn-cli: run with --help for more information
# STATUS: 64
