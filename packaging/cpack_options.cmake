# Read by cpack as it starts: the package's times are the build's
# SOURCE_DATE_EPOCH unless cpack's own environment names one.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_ARMORCHANCE_SOURCE_DATE_EPOCH}")
endif()
