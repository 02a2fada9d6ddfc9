# --version prints the program's name and the project's version.
tarn-cli --version
[ "$(tarn-cli --version)" = "tarn-cli $TARN_PROJECT_VERSION" ] && echo "the project's version"
# STDOUT: tarn-cli {{...}}
# STDOUT: the project's version
