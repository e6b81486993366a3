# Turns the icon font's "name codepoint" list into a sorted C++ table.
# cmake -DINPUT=... -DOUTPUT=... -P GenerateMaterialCodepoints.cmake
file(STRINGS ${INPUT} lines)
list(SORT lines)
set(body "")
foreach(line IN LISTS lines)
  string(REPLACE " " ";" parts "${line}")
  list(GET parts 0 name)
  list(GET parts 1 code)
  string(APPEND body "    {\"${name}\", 0x${code}},\n")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Generated from assets/fonts/MaterialIcons-codepoints.txt; do not edit.\n#pragma once\n\nnamespace kelbrin {\n\nstruct MaterialCodepoint {\n    const char *name;\n    char32_t codepoint;\n};\n\ninline constexpr MaterialCodepoint kMaterialCodepoints[] = {\n${body}};\n\n} // namespace kelbrin\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
