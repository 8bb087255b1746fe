# Compiling .rc files with llvm-rc and embedding the .res in an executable.
