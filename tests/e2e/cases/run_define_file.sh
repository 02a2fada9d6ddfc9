# run --define-file sets the variables of its NAME=VALUE lines as -D does:
# the value is the rest of the line as it is, '#' starts a comment only at
# the start of a line, empty lines are skipped, CR LF ends a line as LF
# does, and a -D sets its variable over the file's. A line that is not
# NAME=VALUE with a good name, and a file that cannot be read, are
# status 65 before anything runs.
. "$HELPERS"
write_script greet.trn out.txt '[greeting]|[name]|[who]'
printf '# the greeting\n\ngreeting= Hello, # not a comment=\r\nname=file\nwho=nobody' >good
tarn-cli run --define-file good -D who=World greet.trn
echo "good $?"
cat out.txt; echo
rm out.txt
try() {
    local label=$1
    printf "$2" >bad
    tarn-cli run --define-file bad greet.trn
    echo "$label $?"
}
try no_equals 'greeting=Hi\njust words\n'
try empty_name '=value\n'
try bad_name 'a:b=1\n'
try indented_comment ' # a comment\n'
try nul_byte 'a=b\0c\n'
tarn-cli run --define-file missing greet.trn
echo "missing $?"
[ -e out.txt ] || echo "nothing ran"
# STDOUT: good 0
# STDOUT:  Hello, # not a comment=|file|World
# STDOUT: no_equals 65
# STDOUT: empty_name 65
# STDOUT: bad_name 65
# STDOUT: indented_comment 65
# STDOUT: nul_byte 65
# STDOUT: missing 65
# STDOUT: nothing ran
# STDERR: tarn-cli: bad:2: NAME=VALUE expected
# STDERR: tarn-cli: bad:1: Variable name cannot be empty
# STDERR: tarn-cli: bad:1: Variable name  must not include any ':' or ']' characters
# STDERR: tarn-cli: bad:1: NAME=VALUE expected
# STDERR: tarn-cli: bad:1: a line holds a NUL byte
# STDERR: tarn-cli: cannot open missing: No such file or directory
