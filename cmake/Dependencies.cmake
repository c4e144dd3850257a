# Third-party libraries, all from Debian packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(SDL2 REQUIRED)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)

# Dear ImGui ships prebuilt with its SDL2 and OpenGL3 backends; it must link before SDL2.
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIBRARY imgui REQUIRED)
add_library(lw_imgui INTERFACE)
target_include_directories(lw_imgui SYSTEM INTERFACE ${IMGUI_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR}/backends)
target_link_libraries(lw_imgui INTERFACE ${IMGUI_LIBRARY} lw_stb SDL2::SDL2 PkgConfig::EPOXY ${CMAKE_DL_LIBS})

# Debian's libstb carries the implementations of every stb header.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
add_library(lw_stb INTERFACE)
target_include_directories(lw_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(lw_stb INTERFACE ${STB_LIBRARY})

# Recast/Detour has no CMake or pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation recast)
find_library(RECAST_LIBRARY Recast)
find_library(DETOUR_LIBRARY Detour)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd)
find_library(DETOUR_TILECACHE_LIBRARY DetourTileCache)

find_path(DEJAVU_FONT_DIR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)
