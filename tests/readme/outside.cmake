cmake_minimum_required(VERSION 3.25)
project(my_ea CXX)
set(VY_I386 OFF)          # no rule-mining parts: no 32-bit toolchain needed
add_subdirectory(vy)      # this tree, for instance as a git submodule
add_executable(my_ea my_ea.cpp)
target_link_libraries(my_ea PRIVATE evolution)
