# Every unknown option or subcommand, at any level, is named with status 64.
for words in "-V" "schedule frob" "schedule -x" "registry frob"; do
    # shellcheck disable=SC2086 # the words are separate arguments on purpose
    tarn-cli $words
    echo "$words: $?"
done
# STDOUT: -V: 64
# STDOUT: schedule frob: 64
# STDOUT: schedule -x: 64
# STDOUT: registry frob: 64
# STDERR: tarn-cli: "-V" is an unknown option
# STDERR: tarn-cli: run with --help for more information
# STDERR: tarn-cli: "frob" is an unknown command of schedule
# STDERR: tarn-cli: run with --help for more information
# STDERR: tarn-cli: "-x" is an unknown option of schedule
# STDERR: tarn-cli: run with --help for more information
# STDERR: tarn-cli: "frob" is an unknown command of registry
# STDERR: tarn-cli: run with --help for more information
