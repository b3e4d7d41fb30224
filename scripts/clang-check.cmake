# Turns a compile_commands.json into a Ninja file that checks every translation unit with
# its own command, clang's front end only, warnings as errors.
#   cmake -DCOMMANDS=<compile_commands.json> -DOUT=<file.ninja> -P clang-check.cmake
file(READ "${COMMANDS}" json)
string(JSON count LENGTH "${json}")
set(ninja "rule check\n  command = $cmd\n  description = clang -fsyntax-only $file\n\n")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON dir GET "${json}" ${i} directory)
  string(JSON cmd GET "${json}" ${i} command)
  string(JSON src GET "${json}" ${i} file)
  # The game library's own units are compiled by clang, warnings as errors, in the fuzz
  # build (run-fuzz.sh): checking them again here would double the time for nothing.
  if(cmd MATCHES " -o CMakeFiles/kinhaven(_picturegen_objects|_soundgen_objects)?\\.dir/")
    continue()
  endif()
  string(REPLACE "$" "$$" cmd "${cmd}")
  string(REPLACE "$" "$$" dir "${dir}")
  # No output is written: every unit is checked on every run.
  string(APPEND ninja "build unit-${i}: check\n  cmd = cd ${dir} && ${cmd} -fsyntax-only -Werror\n  file = ${src}\n")
endforeach()
file(WRITE "${OUT}" "${ninja}")
