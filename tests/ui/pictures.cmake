# The pictures compiled into the game: included from the tests/ui CMakeLists.
add_executable(tst_pictures ${CMAKE_CURRENT_LIST_DIR}/tst_pictures.cpp)
target_link_libraries(tst_pictures PRIVATE Qt6::Test Qt6::Gui flumo_resources flumo_warnings)
target_compile_definitions(tst_pictures PRIVATE FLUMO_RESOURCE_DIR="${PROJECT_SOURCE_DIR}/resources")
add_test(NAME tst_pictures COMMAND tst_pictures)
set_tests_properties(tst_pictures PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=${test_platform})
set_target_properties(tst_pictures PROPERTIES AUTOMOC ON)

# The committed pictures are exactly what the generator draws, where the generator is built.
if(TARGET picture_generator)
    add_test(NAME pictures_reproducible
        COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:picture_generator>
                "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" -DPLATFORM=${test_platform}
                -DRESOURCES=${PROJECT_SOURCE_DIR}/resources
                -DOUT=${CMAKE_CURRENT_BINARY_DIR}/pictures_drawn
                -P ${CMAKE_CURRENT_LIST_DIR}/pictures_reproducible.cmake)
endif()
