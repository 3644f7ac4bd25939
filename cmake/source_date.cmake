# The one date of a reproducible build (reproducible-builds.org): SOURCE_DATE_EPOCH from the
# environment of the configure step (tools/package.sh gives it the commit's), else, with
# FLUMO_SOURCE_DATE_FROM_GIT (the Windows preset), the date of the source tree's last commit.
# With a date, rcc writes it as every picture's time instead of the file's, and cpack gives it to
# every entry of a package and writes the times in UTC, whatever the environment of the build
# and of cpack later.
option(FLUMO_SOURCE_DATE_FROM_GIT "Date a build without SOURCE_DATE_EPOCH by its commit" OFF)
set(FLUMO_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NOT FLUMO_SOURCE_DATE_EPOCH AND FLUMO_SOURCE_DATE_FROM_GIT)
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} -c safe.directory=${PROJECT_SOURCE_DIR} log -1 --format=%ct
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE FLUMO_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                        ERROR_QUIET)
    endif()
endif()
if(FLUMO_SOURCE_DATE_EPOCH AND NOT FLUMO_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH=${FLUMO_SOURCE_DATE_EPOCH} is no number of seconds")
endif()
if(FLUMO_SOURCE_DATE_EPOCH)
    message(STATUS "The build's date: ${FLUMO_SOURCE_DATE_EPOCH} (SOURCE_DATE_EPOCH)")
    set(CPACK_FLUMO_SOURCE_DATE_EPOCH ${FLUMO_SOURCE_DATE_EPOCH})
    set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_source_date.cmake)
endif()
