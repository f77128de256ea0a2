# Copies every plain content file of SRC (not a source that a builder turns into something
# else) to the same relative place under OUT, only when it changed.
file(GLOB_RECURSE files ${SRC}/*)
foreach(f IN LISTS files)
  file(RELATIVE_PATH rel ${SRC} ${f})
  if(rel MATCHES "^(art|sound/sfx|sound/music)/" OR rel MATCHES "^fonts/.*\\.txt$"
     OR rel MATCHES "(^|/)README\\.md$")
    continue()
  endif()
  get_filename_component(dir ${OUT}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${f} ${OUT}/${rel} ONLY_IF_DIFFERENT)
endforeach()
