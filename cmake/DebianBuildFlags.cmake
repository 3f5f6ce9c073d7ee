# Debian's build flags (dpkg-buildflags with every hardening feature: fortified functions,
# stack protector, relro and immediate binding), so the game built here is the game the
# package ships. Left out of sanitizer builds, which bring their own instrumentation, and of
# builds on machines without dpkg-buildflags.
option(VORPEX_DEBIAN_BUILD_FLAGS "Build with Debian's hardening flags from dpkg-buildflags" ON)
find_program(VORPEX_DPKG_BUILDFLAGS dpkg-buildflags)
if(VORPEX_DEBIAN_BUILD_FLAGS AND VORPEX_DPKG_BUILDFLAGS AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${VORPEX_DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # The build type already chooses optimisation and debug information; the build stamp's
    # date and time are wanted, so the reproducibility warning about them is noise.
    list(FILTER flags EXCLUDE REGEX "^(-O[0-9s]?|-g|-Wdate-time|-ffile-prefix-map=.*)$")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()
