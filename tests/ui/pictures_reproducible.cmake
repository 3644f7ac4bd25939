# Draws the pictures afresh into OUT and fails unless every committed picture and the .qrc come
# out byte for byte the same. Run by ctest: cmake -DGENERATOR=... -DRESOURCES=... -DOUT=... -P
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
# EMULATOR runs a generator built for another system (Wine for Windows), on that system's
# PLATFORM; offscreen and no emulator otherwise.
if(NOT PLATFORM)
    set(PLATFORM offscreen)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=${PLATFORM} ${EMULATOR} ${GENERATOR} ${OUT}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The picture generator failed: ${status}")
endif()
file(GLOB_RECURSE committed RELATIVE ${RESOURCES} ${RESOURCES}/*.png ${RESOURCES}/*.ico
    ${RESOURCES}/*.qrc)
file(GLOB_RECURSE drawn RELATIVE ${OUT} ${OUT}/*.png ${OUT}/*.ico ${OUT}/*.qrc)
list(SORT committed)
list(SORT drawn)
if(NOT committed STREQUAL drawn)
    message(FATAL_ERROR "The generator draws other files than are committed:\n${drawn}\nvs\n${committed}")
endif()
set(differing)
foreach(file IN LISTS committed)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${RESOURCES}/${file} ${OUT}/${file}
        RESULT_VARIABLE same)
    if(NOT same EQUAL 0)
        list(APPEND differing ${file})
    endif()
endforeach()
if(differing)
    message(FATAL_ERROR "Drawn afresh, these pictures differ from the committed ones: ${differing}\n"
        "Run the generate_pictures target and commit the result.")
endif()
list(LENGTH committed count)
message(STATUS "All ${count} committed pictures are reproduced exactly")
