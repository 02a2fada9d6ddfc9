# show prints the root's label and each command's label, two blanks of
# indent per level.
tarn-cli show "$EXAMPLES/hello.trn"
# STDOUT: Script
# STDOUT:   Hello: keeps a name in a variable, then greets it in a message box.
# STDOUT:   Assign stores a text in a variable; here the variable name gets World.
# STDOUT:   name = World
# STDOUT:   A variable's name in square brackets stands for its value when a command runs.
# STDOUT:   Information: Hello, [name]! This is [:version] of the script.
