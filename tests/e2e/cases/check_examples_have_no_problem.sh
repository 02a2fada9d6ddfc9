# The examples that come with the program pass the check: status 0 and
# nothing printed.
for script in "$EXAMPLES"/*.trn; do
    tarn-cli check "$script" || exit 1
done
