# "-" reads standard input from where it stands, as any filter does: a
# regular file that the shell has read a line of gives the rest (reopening
# /dev/stdin would start again at its first byte). A long JSON form goes
# through the quick reader a window at a time and, after a \u escape past
# the first window, through the full one, which reads again from there.
{
    printf '{"format": "tarn-script", "version": 5, "commands": [\n'
    for i in $(seq 1 3000); do
        printf '  {"level": 1, "type": "Comment", "properties": {"Comment": "line %05d"}},\n' "$i"
    done
    printf '  {"level": 1, "type": "Comment", "properties": {"Comment": "last"}}\n]}\n'
} >long.json
sed 's/"last"/"\\u006cast"/' long.json >escaped.json
tarn-cli import long.json -o from-file.trn
tarn-cli import - -o from-stdin.trn <long.json
cmp from-file.trn from-stdin.trn && echo "whole file: same"
for json in long escaped; do
    { echo "a line before the script"; cat $json.json; } >$json-after-a-line.txt
    { read -r _; tarn-cli import - -o $json-after-a-line.trn; } <$json-after-a-line.txt
    cmp from-file.trn $json-after-a-line.trn && echo "$json after a line: same"
done
{ read -r _; tarn-cli show - | tail -n 1; } <long-after-a-line.txt
{ read -r _; tarn-cli export - | cmp - <(tarn-cli export long.json) && echo "export: same"; } \
    <escaped-after-a-line.txt
# STDOUT: whole file: same
# STDOUT: long after a line: same
# STDOUT: escaped after a line: same
# STDOUT:   last
# STDOUT: export: same
