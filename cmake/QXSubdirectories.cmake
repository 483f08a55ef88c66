# qx_add_subdirectories_below(<dir> <depth>)
#
# Adds every folder below <dir> (at most <depth> levels down) that holds a
# CMakeLists.txt, so a new effect or plug-in folder needs no edit elsewhere.
function(qx_add_subdirectories_below dir depth)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${dir}/${child})
      if(EXISTS ${dir}/${child}/CMakeLists.txt)
        add_subdirectory(${dir}/${child})
      elseif(depth GREATER 1)
        math(EXPR below "${depth} - 1")
        qx_add_subdirectories_below(${dir}/${child} ${below})
      endif()
    endif()
  endforeach()
endfunction()
