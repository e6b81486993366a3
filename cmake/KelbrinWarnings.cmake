# One interface target carries the warning and sanitizer flags; every target links it.
add_library(kelbrin_warnings INTERFACE)
target_compile_options(kelbrin_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local
  -Wnon-virtual-dtor -Wcast-align -Wunused -Woverloaded-virtual)
if(KELBRIN_WERROR)
  target_compile_options(kelbrin_warnings INTERFACE -Werror)
endif()
target_compile_definitions(kelbrin_warnings INTERFACE QT_NO_FOREACH)

if(KELBRIN_ASAN)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
