# The pictures compiled into the game: included from the tests/ui CMakeLists.
add_executable(tst_pictures ${CMAKE_CURRENT_LIST_DIR}/tst_pictures.cpp)
target_link_libraries(tst_pictures PRIVATE Qt6::Test Qt6::Gui flumo_resources flumo_warnings)
add_test(NAME tst_pictures COMMAND tst_pictures)
set_tests_properties(tst_pictures PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
set_target_properties(tst_pictures PROPERTIES AUTOMOC ON)
