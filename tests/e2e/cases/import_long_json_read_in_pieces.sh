# A long JSON form is read from a file a window at a time, from a pipe or
# a FIFO whole: all make the same script. A fault or a \u escape past the first
# window sends the file to the full reader, which reads it again from the
# start and tells the place of the fault.
{
    printf '{"format": "tarn-script", "version": 5, "commands": [\n'
    for i in $(seq 1 3000); do
        printf '  {"level": 1, "type": "Comment", "properties": {"Comment": "line %05d"}},\n' "$i"
    done
    printf '  {"level": 1, "type": "Comment", "properties": {"Comment": "last"}}\n'
} >commands.txt
{ cat commands.txt; printf ']}\n'; } >long.json
tarn-cli import long.json -o from-file.trn
cat long.json | tarn-cli import - -o from-pipe.trn
cmp from-file.trn from-pipe.trn && echo same
mkfifo named.json
cat long.json >named.json &
tarn-cli import named.json -o from-fifo.trn
wait
cmp from-file.trn from-fifo.trn && echo same
tarn-cli show from-file.trn | tail -n 1
sed 's/"last"/"\\u006cast"/' long.json >escaped.json
tarn-cli import escaped.json -o escaped.trn
cmp from-file.trn escaped.trn && echo same
{ cat commands.txt; printf ']]\n'; } >broken.json
tarn-cli import broken.json -o broken.trn
echo "status $?"
# STDOUT: same
# STDOUT: same
# STDOUT:   last
# STDOUT: same
# STDOUT: status 65
# STDERR: tarn-cli: broken.json: not valid JSON: [json.exception.parse_error.101] parse error at line 3003, column 2: syntax error while parsing object - unexpected ']'; expected '}'
