# Where tools/setup keeps what it builds; tools/lib/common.sh has the same rule.
if(DEFINED ENV{TOLVEX_CACHE})
  set(TOLVEX_CACHE $ENV{TOLVEX_CACHE})
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(TOLVEX_CACHE $ENV{XDG_CACHE_HOME}/tolvex)
else()
  set(TOLVEX_CACHE $ENV{HOME}/.cache/tolvex)
endif()
