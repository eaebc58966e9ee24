# Shared compile settings and the helpers the folders use to declare their targets.
find_package(PkgConfig REQUIRED)

add_library(frostella_options INTERFACE)
target_compile_options(frostella_options INTERFACE -Wall -Wextra)
target_compile_definitions(frostella_options INTERFACE $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS FROSTELLA_DEBUG=1>)
# lld links the large test executables (above all the sanitizer builds') several times faster than the
# default linker; without it the default one is used.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld FROSTELLA_HAVE_LLD)
if(FROSTELLA_HAVE_LLD)
  target_link_options(frostella_options INTERFACE -fuse-ld=lld)
endif()
if(FROSTELLA_SANITIZE)
  target_compile_options(frostella_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=undefined)
  target_link_options(frostella_options INTERFACE -fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Coverage hooks for the fuzz targets that link the libraries; harmless for the other tests.
    target_compile_options(frostella_options INTERFACE -fsanitize=fuzzer-no-link)
  endif()
endif()

if(FROSTELLA_TSAN)
  target_compile_options(frostella_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(frostella_options INTERFACE -fsanitize=thread)
endif()

# All sources below a folder (recursively), so adding a file needs no CMake edit.
function(frostella_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.c")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# frostella_include_root(TARGET SCOPE NAME FOLDER...): gives TARGET an include root of its own in the
# build tree that holds only the named source folders (as links), so "engine/scene/Node.h" is found by
# whoever links the engine while the folders of the layers above stay out of reach.
function(frostella_include_root target scope name)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  foreach(folder ${ARGN})
    set(link ${root}/${folder})
    set(source ${CMAKE_SOURCE_DIR}/${folder})
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} current)
      if(NOT current STREQUAL source)
        file(REMOVE ${link})
      endif()
    endif()
    if(NOT IS_SYMLINK ${link})
      get_filename_component(parent ${link} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${source} ${link} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# Where the game's generated resource folder lives.
if(FROSTELLA_RESOURCES)
  set(FROSTELLA_RESOURCE_DIR ${FROSTELLA_RESOURCES})
else()
  set(FROSTELLA_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
endif()
cmake_host_system_information(RESULT FROSTELLA_NPROC QUERY NUMBER_OF_LOGICAL_CORES)
set(FROSTELLA_CONTENT_JOBS ${FROSTELLA_NPROC} CACHE STRING "Parallel jobs of the content generator")
