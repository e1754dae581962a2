# Helpers that give every library the same shape: a header-only interface
# target carrying include directories and options, named object modules for
# the units that are deliverables of their own, and the library itself made of
# the remaining sources plus those modules' objects.

# vy_headers(<lib> <dir>...): INTERFACE target <lib>-headers with the include dirs.
function(vy_headers lib)
  add_library(${lib}-headers INTERFACE)
  foreach(d ${ARGN})
    target_include_directories(${lib}-headers INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/${d})
  endforeach()
  target_link_libraries(${lib}-headers INTERFACE vy-options)
endfunction()

# vy_object_module(<name> <lib> <source>...): object library <name> built from
# the sources with <lib>'s headers; its objects go into <lib> (see vy_library).
function(vy_object_module name lib)
  add_library(${name} OBJECT ${ARGN})
  target_link_libraries(${name} PUBLIC ${lib}-headers)
  set_property(DIRECTORY APPEND PROPERTY VY_MODULES_${lib} ${name})
  foreach(s ${ARGN})
    get_filename_component(abs ${s} ABSOLUTE)
    set_property(DIRECTORY APPEND PROPERTY VY_CLAIMED_${lib} ${abs})
  endforeach()
endfunction()

# vy_library(<lib> DIRS <dir>... [LINK <target>...]): static library <lib> from
# every .cpp in the dirs not claimed by an object module, plus the modules.
function(vy_library lib)
  cmake_parse_arguments(A "" "" "DIRS;LINK" ${ARGN})
  set(srcs)
  foreach(d ${A_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  get_property(claimed DIRECTORY PROPERTY VY_CLAIMED_${lib})
  if(claimed)
    list(REMOVE_ITEM srcs ${claimed})
  endif()
  get_property(modules DIRECTORY PROPERTY VY_MODULES_${lib})
  set(objs)
  foreach(m ${modules})
    list(APPEND objs $<TARGET_OBJECTS:${m}>)
  endforeach()
  add_library(${lib} STATIC ${srcs} ${objs})
  target_link_libraries(${lib} PUBLIC ${lib}-headers ${A_LINK})
  foreach(m ${modules})
    target_link_libraries(${m} PUBLIC ${A_LINK})
  endforeach()
endfunction()

# vy_add_group_dirs(): adds every direct subfolder that has a CMakeLists.txt,
# so a new group of tests or benchmarks needs no edit here.
function(vy_add_group_dirs)
  file(GLOB groups LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(g ${groups})
    if(IS_DIRECTORY ${g} AND EXISTS ${g}/CMakeLists.txt)
      add_subdirectory(${g})
    endif()
  endforeach()
endfunction()

# vy_link_static_mpi(<program>): links the MPI library statically into the
# program when VY_STATIC_MPI is on (its UCX and hwloc dependencies, libxml2
# and the threads library stay dynamic). The shared MPI library that the
# runtime's target carries is then dropped by --as-needed, since the archive,
# placed before it, resolves every MPI symbol. The program's property
# VY_MPI_STATIC says whether it was.
function(vy_link_static_mpi program)
  if(NOT VY_STATIC_MPI)
    return()
  endif()
  find_library(VY_MPICH_ARCHIVE NAMES libmpich.a PATHS /usr/lib/x86_64-linux-gnu)
  find_library(VY_UCP_LIBRARY NAMES ucp)
  find_library(VY_UCS_LIBRARY NAMES ucs)
  find_library(VY_HWLOC_LIBRARY NAMES hwloc)
  if(VY_MPICH_ARCHIVE AND VY_UCP_LIBRARY AND VY_UCS_LIBRARY AND VY_HWLOC_LIBRARY)
    target_link_libraries(${program} PRIVATE ${VY_MPICH_ARCHIVE} ${VY_UCP_LIBRARY} ${VY_UCS_LIBRARY}
                          ${VY_HWLOC_LIBRARY} Threads::Threads m)
    target_link_options(${program} PRIVATE -Wl,--as-needed)
    set_target_properties(${program} PROPERTIES VY_MPI_STATIC ON)
  else()
    message(WARNING "${program}: no static MPI library (libmpich.a with libucp, libucs, libhwloc) found; "
                    "linking MPI dynamically")
  endif()
endfunction()
