# export then import gives back every example byte for byte.
for script in "$EXAMPLES"/*.trn; do
    tarn-cli export "$script" | tarn-cli import /dev/stdin -o again.trn &&
        cmp "$script" again.trn || exit 1
done
