tarn-cli import some.json
# STDERR: tarn-cli: {{...}}--output{{...}}
# STDERR: tarn-cli: run with --help for more information
# STATUS: 64
