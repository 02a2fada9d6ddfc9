# One level deeper than a file may hold is refused, in JSON and in a
# script file, with the reason and the status of bad input.
awk 'BEGIN {
    printf "{\"format\": \"tarn-script\", \"version\": 5, \"commands\": ["
    for (level = 1; level <= 10001; level++)
        printf "%s{\"level\": %d, \"type\": \"Lloop\"}", (level > 1 ? "," : ""), level
    printf "]}\n"
}' >deeper.json
tarn-cli import deeper.json -o deeper.trn
echo "import: $?"
# A script file of 10,001 List Loops, each the only child of the one before:
# the header, the root's flags, each loop's tag and flags, the loops' and
# the root's "End".
{
    printf 'TSEKNRAT\005\000\000\000\000\000\000\000\001\000\000\000'
    for ((level = 1; level < 10001; level++)); do
        printf '\005Lloop\000\000\000\000\001\000\000\000'
    done
    printf '\005Lloop\000\000\000\000\000\000\000\000'
    for ((level = 0; level <= 10001; level++)); do printf '\003End'; done
} >deeper.trn
for verb in show export run; do
    tarn-cli "$verb" deeper.trn
    echo "$verb: $?"
done
# STDOUT: import: 65
# STDOUT: show: 65
# STDOUT: export: 65
# STDOUT: run: 65
# STDERR: tarn-cli: deeper.json: command 10001 ("Lloop"): "level" is deeper than the 10000 levels a script may nest
# STDERR: tarn-cli: cannot load deeper.trn: commands are nested deeper than 10000 levels
# STDERR: tarn-cli: cannot load deeper.trn: commands are nested deeper than 10000 levels
# STDERR: tarn-cli: cannot load deeper.trn: commands are nested deeper than 10000 levels
