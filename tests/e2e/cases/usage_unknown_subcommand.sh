# A first word that names no subcommand is named in the message.
tarn-cli bogus "$EXAMPLES/hello.trn"
# STDERR: tarn-cli: "bogus" is an unknown command
# STDERR: tarn-cli: run with --help for more information
# STATUS: 64
