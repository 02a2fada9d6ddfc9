# A version 4 file loads after the upgrade notice, which goes to stderr so
# that stdout holds only the tree.
cp "$EXAMPLES/hello.trn" old.trn
printf '\004' | dd of=old.trn bs=1 seek=8 conv=notrunc status=none
tarn-cli show old.trn
# STDOUT: Script
# STDOUT:   Hello: keeps a name in a variable, then greets it in a message box.
# STDOUT:   Assign stores a text in a variable; here the variable name gets World.
# STDOUT:   name = World
# STDOUT:   A variable's name in square brackets stands for its value when a command runs.
# STDOUT:   Information: Hello, [name]! This is [:version] of the script.
# STDERR: tarn-cli: The file was created with an older version of the program. It will be automatically updated to the latest version.
