set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# Float results are exact to the bit only if no multiply and add are fused, in the tests' plain versions too.
add_compile_options(-Wall -Wextra -march=x86-64 -mssse3 -ffp-contract=off)

if(HOXJ_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# For the targets that ship: hidden by default, read-only after loading, and free of the C++ runtime.
function(hoxj_use_library_options target)
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti -fno-math-errno)
  target_link_options(${target} PRIVATE LINKER:--as-needed,-z,relro,-z,now)
  if(NOT HOXJ_SANITIZE AND NOT CMAKE_CXX_FLAGS MATCHES -fsanitize)  # The sanitizers' runtime lives in the program.
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
  endif()
  if(HOXJ_FUZZERS)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()
