# Help and version texts that cannot be written fail as output errors (73).
for words in "--help" "--version" "run --help" "schedule add --help"; do
    # shellcheck disable=SC2086 # the words are separate arguments on purpose
    tarn-cli $words >/dev/full
    echo "$words: $?"
done
# STDOUT: --help: 73
# STDOUT: --version: 73
# STDOUT: run --help: 73
# STDOUT: schedule add --help: 73
# STDERR: tarn-cli: cannot write to standard output
# STDERR: tarn-cli: cannot write to standard output
# STDERR: tarn-cli: cannot write to standard output
# STDERR: tarn-cli: cannot write to standard output
