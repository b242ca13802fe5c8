// The program each layer is linked into alone (see farm_link_alone in
// CMakeLists.txt): it runs nothing; linking it is the check.
int main() {
    return 0;
}
