# Run by the installation_set target: cmake -D... -P build_set.cmake
# Every file goes in under its name on the set; the compressed ones are made from a copy that
# carries the installed name, so the compressor records its last letter.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/staging)

function(compress source installed packed)
  file(COPY_FILE ${source} ${OUT}/staging/${installed})
  execute_process(COMMAND ${LZCOMP} ${OUT}/staging/${installed} ${OUT}/${packed}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lzcomp failed on ${source}")
  endif()
endfunction()

compress(${TEMPLATE} DB.BIN DB.BI_)
compress(${PROGRAM} VELKARO.EXE VELKARO.EX_)
compress(${HELP} VELKARO.HLP VELKARO.HL_)
file(COPY_FILE ${README} ${OUT}/README.TXT)
file(COPY_FILE ${FILE_ID} ${OUT}/FILE_ID.DIZ)
file(COPY_FILE ${SETBDE} ${OUT}/SETBDE.EXE)
file(COPY_FILE ${INSTALL} ${OUT}/INSTALL.EXE)

# SIZE.DA_: the sum of what the setup program writes into the target directory.
set(total 0)
foreach(f ${TEMPLATE} ${PROGRAM} ${HELP} ${README} ${FILE_ID})
  file(SIZE ${f} size)
  math(EXPR total "${total} + ${size}")
endforeach()
file(WRITE ${OUT}/SIZE.DA_ "${total}\r\n")
file(REMOVE_RECURSE ${OUT}/staging)
