# An outline of Ifs, each inside the one before, one level deeper than a
# script file may nest: nothing is written.
{
    printf '{"format": "tarn-script", "version": 5, "commands": ['
    for level in $(seq 1 10001); do
        [ "$level" -gt 1 ] && printf ','
        printf '{"level": %d, "type": "If"}' "$level"
    done
    printf ']}\n'
} >deep.json
tarn-cli import deep.json -o deep.trn
status=$?
[ ! -e deep.trn ] || echo "deep.trn was written"
exit $status
# STDERR: tarn-cli: deep.json: command 10001 ("If"): "level" is deeper than the 10000 levels a script may nest
# STATUS: 65
