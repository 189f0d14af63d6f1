# The fuzz targets: fuzz/NAME_fuzz.cpp, seeded from fuzz/corpus/NAME (dictionary fuzz/NAME.dict
# where the format has magic values). Read by fuzz/CMakeLists.txt, tests/fuzz and the Makefile.
set(FUZZ_TARGETS map save ini script shop archive input)
