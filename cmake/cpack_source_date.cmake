# Read by cpack before each package it makes (CPACK_PROJECT_CONFIG_FILE, set by
# source_date.cmake): the build's date for every entry, and UTC for the times that a zip writes
# in local time.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_FLUMO_SOURCE_DATE_EPOCH}")
set(ENV{TZ} UTC)
