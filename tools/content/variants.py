def generate(folder):
    pass
